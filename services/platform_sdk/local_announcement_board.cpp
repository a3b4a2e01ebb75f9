#include "services/platform_sdk/local_announcement_board.h"

#include "assets/embedded_assets.h"
#include "engine/engine.h"
#include "services/common/text_lines.h"

namespace tidekeep::platform_sdk {
std::map<std::string, Announcement> LocalAnnouncementBoard::Parse(std::string_view text) {
    std::map<std::string, Announcement> out;
    Announcement* current = nullptr;
    services::ForEachLine(text, [&](std::string_view raw, int) {
        const std::string_view line = services::TrimBlanks(raw);
        if (line.empty() || line.front() == '#') return;
        if (line.front() == '[' && line.back() == ']') {
            current = &out[std::string(services::TrimBlanks(line.substr(1, line.size() - 2)))];
            return;
        }
        const auto kv = services::SplitKeyValue(line);
        if (!current || !kv) return;
        const std::string value(kv->second);
        if (kv->first == "title") {
            current->title = value;
        } else if (kv->first == "text") {
            current->text += (current->text.empty() ? "" : "\n") + value;
        } else if (kv->first == "platform" || kv->first == "location") {
            current->dimensions[std::string(kv->first)] = value;
        }
    });
    return out;
}

LocalAnnouncementBoard::LocalAnnouncementBoard(reef::Engine& engine, std::function<bool()> initialised)
    : m_engine(engine), m_initialised(std::move(initialised)) {
    if (auto text = assets::Find("services/announcements.txt")) m_announcements = Parse(*text);
}

LocalAnnouncementBoard::~LocalAnnouncementBoard() {
    panel::Close(m_engine, m_panel);
}

const Announcement* LocalAnnouncementBoard::Current() const {
    auto it = m_announcements.find(m_config.templateName);
    if (it == m_announcements.end()) return nullptr;
    for (const auto& [key, value] : it->second.dimensions) {
        auto d = m_config.dimensions.find(key);
        if (d == m_config.dimensions.end() || d->second != value) return nullptr;
    }
    return &it->second;
}

void LocalAnnouncementBoard::Open() {
    if (!m_initialised()) {
        m_engine.log().Warn(
            "announcement board: the platform SDK is not initialised; the board stays closed");
        return;
    }
    Close();
    const Announcement* a = Current();
    std::weak_ptr<int> alive = m_alive;
    m_panel = panel::Open(m_engine, "AnnouncementBoard", a ? a->title : "公告", {1100, 680}, [this, alive] {
        if (!alive.expired()) Close();
    });
    reef::Text& text =
        panel::Label(*m_panel.card, "Text", a ? a->text : std::string(kNone), 32, {0, -70}, {960, 440},
                     panel::kInk, a ? reef::TextAlignH::Left : reef::TextAlignH::Center);
    text.alignV = a ? reef::TextAlignV::Top : reef::TextAlignV::Middle;
}

void LocalAnnouncementBoard::Close() {
    panel::Close(m_engine, m_panel);
    m_panel = {};
}

}  // namespace tidekeep::platform_sdk
