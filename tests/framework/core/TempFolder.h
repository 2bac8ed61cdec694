/*
 * Gives tests a private folder and byte-exact file access. The object owns the folder:
 * construction creates it, destruction deletes it.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

/// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::random_device random;
    _path = std::filesystem::temp_directory_path() /
            ("lumenhold-test-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(_path);
  }
  ~TempFolder() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(_path, ignored);
  }
  // A copy would delete the same folder a second time, under the other owner.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }

 private:
  std::filesystem::path _path;
};

// Binary mode prevents newline translation. A file that cannot be opened reads as an empty string.
inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Replaces existing contents; the parent folder must exist already.
inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
}
