// The local announcement board: a panel with the announcement of the configured template
// (assets/services/announcements.txt), when the announcement is for the board's dimensions ("platform",
// "location"); otherwise it says there is none.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "services/platform_sdk/platform_sdk.h"
#include "services/platform_sdk/sdk_panel.h"

namespace reef {
class Engine;
}

namespace tidekeep::platform_sdk {

struct Announcement {
    std::map<std::string, std::string> dimensions;
    std::string title;
    std::string text;
};

class LocalAnnouncementBoard final : public AnnouncementBoard {
  public:
    /// What the board says without an announcement for its template.
    static constexpr std::string_view kNone = "暂无公告";

    LocalAnnouncementBoard(reef::Engine& engine, std::function<bool()> initialised);
    ~LocalAnnouncementBoard() override;

    /// The board's configuration (the SDK core sets it at start-up).
    void Configure(BoardConfig config) { m_config = std::move(config); }
    void Open() override;
    void Close() override;
    bool IsOpen() const override { return panel::IsOpen(m_panel); }

    const panel::Panel& view() const { return m_panel; }
    /// The announcement the board shows for its configuration, if any.
    const Announcement* Current() const;

    /// Reads `[template]` sections of `key = value` lines (platform, location, title, text).
    static std::map<std::string, Announcement> Parse(std::string_view text);

  private:
    reef::Engine& m_engine;
    std::function<bool()> m_initialised;
    BoardConfig m_config;
    std::map<std::string, Announcement> m_announcements;
    panel::Panel m_panel;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // the panel's button checks it
};

}  // namespace tidekeep::platform_sdk
