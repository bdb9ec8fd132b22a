/*
 * Module1 turns key paths such as "HKEY_CURRENT_USER\Software\X" into the registry store's key
 * names and reads, creates, sets and saves values through that store. Each of those calls first
 * passes the path through storeKey: a path without an HKEY_ start or ending in a backslash is told
 * in a message box, and that path or an unknown root yields an empty key, so reads return empty
 * and writes do nothing. Special folders come from the lookup passed in, or from
 * systemSpecialFolder by default.
 */
#include "mainwindow/module1.h"

#include <utility>

#include "platform/error.h"
#include "platform/files/paths.h"
#include "platform/system/registry.h"
#include "platform/system/shell.h"
#include "platform/text/text.h"
#include "platform/ui/ui.h"

namespace {

struct RootName {
    std::string_view name;
    std::int64_t root;
};

// Only the names are compared; a root's number serves storeKey just as nonzero.
constexpr RootName RootNames[] = {
    {"HKEY_CLASSES_ROOT", 0x80000000},     {"HKEY_CURRENT_USER", 0x80000001},
    {"HKEY_LOCAL_MACHINE", 0x80000002},    {"HKEY_USERS", 0x80000003},
    {"HKEY_PERFORMANCE_DATA", 0x80000004}, {"HKEY_CURRENT_CONFIG", 0x80000005},
    {"HKEY_DYN_DATA", 0x80000006},
};

}  // namespace

// An empty lookup falls back to systemSpecialFolder.
Module1::Module1(platform::system::RegistryStore& registry, platform::Ui& ui,
                 SpecialFolderLookup specialFolders)
    : registry_(registry),
      ui_(ui),
      specialFolders_(specialFolders ? std::move(specialFolders)
                                     : SpecialFolderLookup(systemSpecialFolder)) {}

// Only number 16 answers, with the desktop folder in Windows form; any other number, or a desktop
// folder that cannot be found, gives empty, which GetSpecialFolderPath passes on without a
// backslash.
std::string Module1::systemSpecialFolder(int folderNumber) {
    constexpr int Desktop = 16;
    if (folderNumber != Desktop) return {};
    try {
        return platform::files::toWindows(platform::system::desktopFolder());
    } catch (const platform::Error&) {
        return {};
    }
}

// An exact, case-sensitive match; an unknown name gives 0, which storeKey treats as no key.
std::int64_t Module1::RootKeyFromName(std::string_view rootName) {
    for (const auto& r : RootNames) {
        if (r.name == rootName) return r.root;
    }
    return 0;
}

// "HKEY_USERS\A\B" leaves keyPath "A\B" and root 0x80000003; "HKEY_USERS" alone leaves keyPath
// empty; "HKEY_BAD\A" passes here with root 0.
bool Module1::ParseKeyPath(std::string& keyPath, std::int64_t& root) {
    if (!platform::text::startsWith(keyPath, "HKEY_") || platform::text::endsWith(keyPath, "\\")) {
        ui_.msgBox("Incorrect Format:\n\n" + keyPath, platform::MsgButtons::OK);
        return false;
    }
    const auto slash = keyPath.find('\\');
    std::string rootName = keyPath.substr(0, slash);
    keyPath = slash == std::string::npos ? std::string() : keyPath.substr(slash + 1);
    root = RootKeyFromName(rootName);
    return true;
}

// For a path that passes, the rebuilt key equals the path itself: the parse only decides between
// keeping it and emptying it.
std::string Module1::storeKey(std::string_view keyPath) {
    std::string subKey(keyPath);
    std::int64_t root = 0;
    if (!ParseKeyPath(subKey, root) || root == 0) return {};
    std::string key(keyPath.substr(0, keyPath.find('\\')));
    if (!subKey.empty()) key += "\\" + subKey;
    return key;
}

std::string Module1::GetRegValue(std::string_view keyPath, std::string_view valueName) {
    const std::string key = storeKey(keyPath);
    if (key.empty()) return {};
    // "Error" tells a missing key or an over-long value apart from a bad path, which gives empty.
    if (!registry_.keyExists(key)) return "Error";
    const auto value = registry_.query(key, valueName);
    if (!value || platform::text::cp936Length(*value) > MaxRegValueBytes) return "Error";
    // The buffer holds the value, its zero and blanks; trimming both ends and
    // dropping the zero leaves the value without its leading blanks.
    return platform::text::ltrim(*value);
}

void Module1::CreateRegKey(std::string_view keyPath) {
    const std::string key = storeKey(keyPath);
    if (!key.empty()) registry_.createKey(key);
}

void Module1::SetRegValue(std::string_view keyPath, std::string_view valueName,
                          std::string_view value) {
    const std::string key = storeKey(keyPath);
    if (key.empty()) return;
    // A root key always exists; any other key must have been created.
    if (key.find('\\') == std::string::npos) registry_.createKey(key);
    registry_.set(key, valueName, value);
}

void Module1::saveRegValue(std::string_view keyPath, std::string_view valueName,
                           std::string_view value) {
    const std::string key = storeKey(keyPath);
    if (!key.empty()) registry_.save(key, valueName, value);
}

std::string Module1::GetSpecialFolderPath(int folderNumber) {
    const std::string folder = specialFolders_(folderNumber);
    return folder.empty() ? std::string() : folder + "\\";
}

std::string Module1::BrowseForFolder(platform::Form&, std::string_view prompt) {
    return ui_.browseForFolder(prompt);
}
