/*
 * Moves whole files between memory and disk, reporting failure through the return value and, for
 * writes, an error line too. A write goes to a sibling file first, which is flushed and closed
 * before it takes the target's name as the last step. Each failure after the sibling has been
 * opened removes it again. No state is kept between calls.
 */
#include "framework/core/TavrinFileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "framework/core/TavrinLogger.h"

namespace {

// write() may accept only part of the bytes, so the view shrinks by what was taken until nothing
// is left. Empty input succeeds without a system call.
bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

// An empty file gives an empty string, which a caller can tell from none.
std::optional<std::string> TavrinFileSystem::ReadAllBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return std::nullopt;
  return bytes;
}

bool TavrinFileSystem::WriteAtomically(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code error;
  const std::filesystem::path folder = path.parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  if (error) {
    TavrinLogger::LogError("TavrinFileSystem: WriteAtomically: cannot create the folder '{0}': {1}!", folder.string(),
                           error.message());
    return false;
  }
  // The temporary name lies in the target's own folder, because rename() cannot replace a file
  // across file systems.
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    TavrinLogger::LogError("TavrinFileSystem: WriteAtomically: cannot write '{0}': {1}!", temporary.string(),
                           std::strerror(errno));
    return false;
  }
  // The flush comes before the rename, so that the target's name does not move to contents the
  // disk has not yet received.
  const bool written = WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
  // Saved here because close() may overwrite errno before the message is built.
  const int writeErrno = errno;
  const bool closed = ::close(descriptor) == 0;
  if (!written || !closed) {
    TavrinLogger::LogError("TavrinFileSystem: WriteAtomically: cannot write '{0}': {1}!", temporary.string(),
                           std::strerror(written ? errno : writeErrno));
    std::filesystem::remove(temporary, error);
    return false;
  }
  std::filesystem::rename(temporary, path, error);
  if (error) {
    TavrinLogger::LogError("TavrinFileSystem: WriteAtomically: cannot replace '{0}': {1}!", path.string(),
                           error.message());
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

// The suffix follows the whole name, so "settings.json" becomes "settings.json.bad".
void TavrinFileSystem::KeepAsBad(const std::filesystem::path& path, std::string_view reason) {
  std::filesystem::path bad = path;
  bad += ".bad";
  std::error_code error;
  std::filesystem::rename(path, bad, error);
  if (error) {
    TavrinLogger::LogError("TavrinFileSystem: '{0}' {1}, and it cannot be kept as '{2}': {3}!", path.string(), reason,
                           bad.string(), error.message());
  } else {
    TavrinLogger::LogError("TavrinFileSystem: '{0}' {1}; it is kept as '{2}'!", path.string(), reason, bad.string());
  }
}

std::string_view TavrinFileSystem::WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());
  return text;
}
