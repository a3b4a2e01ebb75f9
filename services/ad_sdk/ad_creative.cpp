#include "services/ad_sdk/ad_creative.h"

#include <array>

namespace tidekeep::services {
namespace {

using reef::Color;

// The shops and shows of the undersea town that buy time on the local ad network.
const std::array<AdCreative, 5> kCatalogue{{
    {"泡泡汽水", "清凉一夏，咕嘟咕嘟冒泡泡", "jellyfish", "sparkle", Color::Hex(0x38c6e8),
     Color::Hex(0x0b4f8a), Color::Hex(0xfff27a)},
    {"蟹老板船坞", "修船补网，童叟无欺", "crab", "anchor", Color::Hex(0x2f8fd0), Color::Hex(0x0a2f5c),
     Color::Hex(0xff9f43)},
    {"珍珠工坊", "每一颗都来自最深的海沟", "shell", "gem", Color::Hex(0x6a7fe0), Color::Hex(0x1c1f5e),
     Color::Hex(0x9ff3ff)},
    {"章鱼音乐节", "八只手一起摇摆，今晚不见不散", "fish_6", "star", Color::Hex(0xb36be0),
     Color::Hex(0x311259), Color::Hex(0xffd23f)},
    {"热带鱼快递", "深海包裹，准时送达", "fish_2", "gift", Color::Hex(0x2fc4a0), Color::Hex(0x0b4a4f),
     Color::Hex(0xffc2e0)},
}};

}  // namespace

const AdCreative& CreativeFor(uint64_t serial) {
    return kCatalogue[serial % kCatalogue.size()];
}

size_t CreativeCount() {
    return kCatalogue.size();
}

}  // namespace tidekeep::services
