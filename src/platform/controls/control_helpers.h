// Small rules shared by the control models' sources; not part of the public API.
#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/controls/control.h"
#include "platform/error.h"

namespace platform::detail {

// A hidden or disabled control takes no user gesture.
inline bool takesGestures(const Control& c) { return c.visible() && c.enabled(); }

// Error 381 of a list read outside its entries.
[[noreturn]] inline void raiseBadListIndex() { raise(err::InvalidPropertyArrayIndex); }

// Entry index (from 1) of a collection; 35600 outside 1..size.
template <class Items>
auto& atIndex(Items& items, int index) {
    if (index < 1 || static_cast<std::size_t>(index) > items.size()) raiseBadIndex();
    return items[static_cast<std::size_t>(index - 1)];
}

// The entry (held by pointer) whose key() is key; nullptr for "" or none.
template <class Items>
auto findByKey(const Items& items, std::string_view key) -> decltype(&*items.front()) {
    if (!key.empty())
        for (const auto& entry : items)
            if (entry->key() == key) return &*entry;
    return nullptr;
}

// The entry whose key() is key; 35601 when there is none.
template <class Items>
auto& atKey(const Items& items, std::string_view key) {
    auto* entry = findByKey(items, key);
    if (!entry) raise(err::ElementNotFound);
    return *entry;
}

// ASCII letters in lower case; every other byte as it is.
inline char foldAscii(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// The entry a typed character selects, as a list or tree searches by its
// first letter: the first whose text (textOf(entry)) begins with the
// character, ASCII case ignored, looking from the entry after the first
// `passed` ones and wrapping round. nullptr when there is none, or when the
// character is none the lists search by (isSearchCharacter).
template <class Entries, class TextOf>
auto nextStartingWith(const Entries& entries, std::size_t passed, int keyAscii, TextOf textOf)
    -> decltype(&*entries.front()) {
    if (!isSearchCharacter(keyAscii)) return nullptr;
    const char folded = foldAscii(static_cast<char>(keyAscii));
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const auto& entry = entries[(passed + k) % entries.size()];
        const std::string& text = textOf(*entry);
        if (!text.empty() && foldAscii(text[0]) == folded) return &*entry;
    }
    return nullptr;
}

}  // namespace platform::detail
