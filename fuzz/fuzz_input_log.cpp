// Fuzz target: the input log parser (what --input reads from any file a player or a script hands it).
// Beyond not crashing: a log it accepts writes back to a log that reads as the very same events, a log
// it refuses gives no events, keeps at most the listed number of errors with short messages, and the head
// line is read without fault.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/input/input_log.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const reef::InputLogParse parsed = reef::ParseInputLog(text);
    (void)reef::ReadInputLogHeader(text);
    if (!parsed.ok()) {
        Require(parsed.events.empty());
        Require(!parsed.errors.empty() && parsed.errors.size() <= reef::kInputLogErrorsListed);
        Require(parsed.errors.size() <= parsed.errorCount);
        for (const reef::InputLogError& e : parsed.errors) Require(e.line >= 1 && e.What().size() < 400);
        return 0;
    }
    Require(parsed.errors.empty());
    uint64_t last = 0;
    for (const reef::TimedInputEvent& e : parsed.events) {
        Require(e.frame >= 1 && e.frame >= last && e.event.IsValid());
        last = e.frame;
    }
    const reef::InputLogParse again = reef::ParseInputLog(reef::FormatInputLog(parsed.events));
    Require(again.ok() && again.events == parsed.events);
    return 0;
}
