/*
 * Turns a failed set-up check into a SetupError whose text names the object's path, the
 * component's class and the field. RequireThat hands a failure to RequireFailed, which collects
 * those parts and throws. AddWhere can then extend the same exception, and the message is composed
 * again after each addition, so what() has only to return a stored string.
 */
#include "engine/core/require.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace reef {

SetupError::SetupError(std::string object, std::string component, std::string field, std::string problem)
    : std::logic_error("set-up error"),
      m_object(std::move(object)),
      m_component(std::move(component)),
      m_field(std::move(field)),
      m_problem(std::move(problem)) {
    Compose();
}

void SetupError::AddWhere(std::string where) {
    m_where.push_back(std::move(where));
    Compose();
}

// Assigns the message afresh before appending, so repeated calls never duplicate the places in
// parentheses.
void SetupError::Compose() {
    m_message = "set-up error: object \"" + m_object + "\", component " + m_component + ", field \"" +
                m_field + "\": " + m_problem;
    if (m_where.empty()) return;
    m_message += " (";
    for (size_t i = 0; i < m_where.size(); ++i) {
        if (i > 0) m_message += ", ";
        m_message += m_where[i];
    }
    m_message += ")";
}

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter; if it fails, the
    // raw type name is used.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = (status == 0 && demangled) ? demangled.get() : type.name();
    // Leave out every namespace qualifier ("tidekeep::", "(anonymous namespace)::"), inside template
    // arguments too: the class names are what a reader looks for.
    constexpr std::string_view kAnonymous = "(anonymous namespace)::";
    // Must run before the loop below, which restarts a name after a space and would leave
    // "(anonymous " behind.
    for (size_t at = full.find(kAnonymous); at != std::string::npos; at = full.find(kAnonymous, at))
        full.erase(at, kAnonymous.size());
    std::string out;
    out.reserve(full.size());
    size_t start = 0;  // where the name being read began in `out`
    // For "reef::Ref<game::Slider>", "reef" is dropped at its "::", '<' moves start to 4, then
    // "game" is dropped, giving "Ref<Slider>".
    for (size_t i = 0; i < full.size(); ++i) {
        if (full.compare(i, 2, "::") == 0) {
            out.erase(start);
            ++i;
            continue;
        }
        const char c = full[i];
        out += c;
        if (c == '<' || c == ',' || c == ' ' || c == '*' || c == '&') start = out.size();
    }
    return out;
}

std::string ObjectPath(const GameObject& obj) {
    std::string path = obj.name();
    // Prepends each ancestor on the way up; a root's path is just its name.
    for (const Transform* p = obj.transform().parent(); p; p = p->parent())
        path = p->owner().name() + "/" + path;
    return path;
}

namespace detail {
std::string UnsetElement(size_t index) {
    return "element " + std::to_string(index) + " is not set";
}
}  // namespace detail

void Component::RequireThat(bool ok, std::string_view field, std::string_view problem) const {
    if (!ok) RequireFailed(field, problem);
}

void Component::RequireFailed(std::string_view field, std::string_view problem) const {
    // typeid(*this) yields the derived component's class, not Component.
    throw SetupError(m_owner ? ObjectPath(*m_owner) : std::string("(no object)"),
                     ReadableTypeName(typeid(*this)), std::string(field), std::string(problem));
}

}  // namespace reef
