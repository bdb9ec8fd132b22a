/*
 * Implements the registry key store over IniData, with one section per key path. Every change goes
 * through commit: the memory store applies it to a copy of its data, and the file store passes it
 * to updateIniFile. createKey and set reach commit through update, which turns a failed write into
 * false, while save calls commit directly so a StoreWriteError reaches its caller. Reads answer
 * from the data held.
 */
#include "platform/system/registry.h"

#include <stdexcept>
#include <system_error>

namespace platform::system {

namespace {

// A key path is well formed when it has no empty part and no line break.
bool isWellFormedKey(std::string_view key) {
    // A leading, trailing or doubled backslash would give an empty part: "A\\B" and "A\" are
    // refused, "A\B" is accepted.
    if (key.empty() || key.front() == '\\' || key.back() == '\\') return false;
    return key.find("\\\\") == std::string_view::npos &&
           key.find_first_of("\r\n") == std::string_view::npos;
}

// The key's section, made with the sections of the keys above it when
// missing.
IniSection& obtainKey(IniData& data, std::string_view key) {
    // For "A\B\C" this obtains "A" and "A\B" before returning "A\B\C", so every key above it
    // exists.
    for (std::size_t sep = key.find('\\'); sep != std::string_view::npos;
         sep = key.find('\\', sep + 1))
        data.obtain(key.substr(0, sep));
    return data.obtain(key);
}

}  // namespace

bool MemoryRegistryStore::keyExists(std::string_view key) const {
    return data_.find(key) != nullptr;
}

bool MemoryRegistryStore::createKey(std::string_view key) {
    if (loadFailure_ || !isWellFormedKey(key)) return false;
    const std::optional<IniEdit> done = update([key](IniData& data) {
        // An existing key leaves the file unwritten, and createKey still reports true.
        if (data.find(key) != nullptr) return IniEdit::Unchanged;
        obtainKey(data, key);
        return IniEdit::Changed;
    });
    return done.has_value();
}

std::optional<std::string> MemoryRegistryStore::query(std::string_view key,
                                                      std::string_view name) const {
    const IniSection* section = data_.find(key);
    if (section == nullptr) return std::nullopt;
    const std::string* value = section->value(name);
    if (value == nullptr) return std::nullopt;
    return *value;
}

bool MemoryRegistryStore::set(std::string_view key, std::string_view name, std::string_view value) {
    if (loadFailure_) return false;
    const std::optional<IniEdit> done = update([&](IniData& data) {
        IniSection* section = data.find(key);
        // Refused writes nothing, and set then returns false.
        if (section == nullptr) return IniEdit::Refused;
        return putValue(*section, name, value);
    });
    return done && *done != IniEdit::Refused;
}

void MemoryRegistryStore::save(std::string_view key, std::string_view name,
                               std::string_view value) {
    if (loadFailure_) throw StoreWriteError(loadFailure_->file, "在启动时无法读取，程序不会覆盖它");
    if (!isWellFormedKey(key)) throw std::invalid_argument("a malformed registry key path");
    commit([&](IniData& data) { return putValue(obtainKey(data, key), name, value); });
}

IniEdit MemoryRegistryStore::commit(const Edit& edit) {
    // The edit works on a copy, so data_ changes only when the outcome is Changed.
    IniData next = data_;
    const IniEdit outcome = edit(next);
    if (outcome == IniEdit::Changed) data_ = std::move(next);
    return outcome;
}

std::optional<IniEdit> MemoryRegistryStore::update(const Edit& edit) {
    try {
        return commit(edit);
    } catch (const std::system_error&) {
        // StoreWriteError is a std::system_error, so a failed write lands here as nothing.
        return std::nullopt;
    }
}

FileRegistryStore::FileRegistryStore(std::filesystem::path file)
    : MemoryRegistryStore(loadIniStore(file)), file_(std::move(file)) {}

IniEdit FileRegistryStore::commit(const Edit& edit) {
    IniUpdate done = updateIniFile(file_, edit);
    // The data read from the file is held whatever the outcome, so this store also picks up keys
    // that other programs wrote.
    hold(std::move(done.data));
    return done.outcome;
}

}  // namespace platform::system
