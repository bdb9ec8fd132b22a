/*
 * Checks and message texts for the send-to commands: whether D: is a fixed drive, whether a
 * target's drive stands for a folder now, and the readying of a target folder. readySendTarget
 * gives "" when the folder can be copied into, else a refusal text; it tests the drive, then
 * resolves the path, then either checks the attributes of what is there or creates the folder
 * beneath its parent through a confined root. The remaining functions only compose message texts.
 */
#include "copies/send_to.h"

#include "copies/mirror_files.h"
#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/drive_table.h"
#include "platform/files/drives.h"
#include "platform/files/file_ops.h"
#include "platform/files/listing.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"

namespace copies {

bool driveDIsFolderDrive(const platform::files::DriveTable& drives) {
    const platform::files::DriveEntry* d = drives.find("D:");
    // A drive table without a D: entry gives false.
    return d && d->kind == platform::files::DriveKind::Fixed;
}

bool driveMapped(std::string_view path) {
    try {
        // Only a platform::Error counts as not mapped; any other exception passes through.
        platform::files::requireReady(path);
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}

std::string unmappedDriveMessage(std::string_view path) {
    // The first two characters upper-cased, so "d:\x" names "D:"; a shorter path is taken whole.
    const std::string drive = platform::text::ucase(path.substr(0, 2));
    return "驱动器 " + drive + " 不存在或没有映射到文件夹，请另选一个文件夹。";
}

std::string missingFolderMessage(std::string_view folder) {
    return "文件夹不存在：" + std::string(folder);
}

std::string readySendTarget(std::string_view target, bool makeWhenMissing) {
    namespace files = platform::files;
    const std::string folder = trimTargetFolder(target);
    // The drive is tested before resolving, so an unmapped drive gets its own message.
    if (!driveMapped(folder)) return unmappedDriveMessage(folder);
    files::ResolvedPath resolved;
    try {
        resolved = files::resolvePath(folder);
    } catch (const platform::Error&) {
        return unmappedDriveMessage(folder);
    }
    // A file of that name is no folder to copy into.
    if (resolved.exists) {
        const std::optional<std::uint32_t> attributes = files::getAttributes(folder);
        // Only the Directory attribute counts; attributes that cannot be read fall through to the
        // missing-folder message.
        if (attributes && (*attributes & files::attr::Directory) != 0) return {};
        return missingFolderMessage(folder);
    }
    // Without a native parent folder there is nothing to create beneath.
    if (!makeWhenMissing || resolved.nativeFolder.empty()) return missingFolderMessage(folder);
    // Made beneath the folder that holds it; a file in its place is no folder.
    try {
        // The part after the native path's last '/'; with no '/' rfind gives npos, npos + 1 wraps
        // to 0, and the whole path is taken.
        const std::string name = resolved.native.substr(resolved.native.rfind('/') + 1);
        const files::ConfinedRoot parent = files::ConfinedRoot::openNative(resolved.nativeFolder);
        // An entry of exactly that name already in the parent refuses instead of creating over it.
        if (parent.existsExactly(name)) return missingFolderMessage(folder);
        parent.createFolders(name);
    } catch (const platform::Error& e) {
        return "不能建立文件夹: " + folder + e.description();
    }
    return {};
}

std::string ownFolderTarget(std::string_view caption) {
    std::string target(caption);
    // At most one trailing backslash is dropped before one is added: "D:\work\" and "D:\work" both
    // give "D:\work\"; "" gives "\".
    if (!target.empty() && target.back() == '\\') target.pop_back();
    return target + "\\";
}

std::string alreadyThereMessage(std::string_view path, bool folder) {
    return std::string(folder ? "硬盘上已经有同名文件夹：" : "硬盘上已经有同名文件：") +
           std::string(path);
}

std::string intoItselfMessage(std::string_view folder, std::string_view target) {
    return std::string(platform::files::IntoItselfText) + std::string(folder) + "\r\n目标文件夹：" +
           std::string(target);
}

std::string sendErrorText(bool folder) {
    std::string s = "可能有以下原因:\r\n1.你放错了光盘或者光驱中无光盘！\r\n";
    // Only the second cause depends on whether a folder or a file was sent.
    s += folder ? "2.硬盘上可能已经有同名文件夹！" : "2.硬盘上可能已经有同名文件！";
    s += "\r\n3.光盘或光驱有问题，读不出文件！";
    return s;
}

}  // namespace copies
