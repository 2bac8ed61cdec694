#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// Whole-file reads and writes for every file the framework and the game keep.
class TavrinFileSystem {
 public:
  /// The file's bytes; none when it cannot be read.
  static std::optional<std::string> ReadAllBytes(const std::filesystem::path& path);

  /// Writes the bytes to a temporary file in the target's folder, flushes it to the disk
  /// and renames it over the target, creating missing folders first. A crash or a full
  /// disk therefore leaves either the old file or the new one, never half of one. False,
  /// with an error line, when anything fails; the old file is then untouched.
  static bool WriteAtomically(const std::filesystem::path& path, std::string_view bytes);

  /// Keeps a file that cannot be read or parsed beside as NAME.bad (replacing an older
  /// one), so the defaults that replace it never overwrite what was there. Logs an error
  /// line with the reason.
  static void KeepAsBad(const std::filesystem::path& path, std::string_view reason);

  /// The UTF-8 byte-order mark, EF BB BF.
  static constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
  /// The text without a leading byte-order mark.
  static std::string_view WithoutByteOrderMark(std::string_view text);
};
