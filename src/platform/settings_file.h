#pragma once
// A small key-value settings file in sections (the desktop "key file" format, through GLib).
#include <memory>
#include <string>

namespace cupid {

class SettingsFile {
 public:
  SettingsFile();
  ~SettingsFile();
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;

  // Reads a file; false (and an empty store) when it is missing or malformed.
  bool load(const std::string& path);
  // The value as a truth value; the fallback when absent or not a boolean.
  bool get_bool(const std::string& section, const std::string& key, bool fallback) const;
  void set_bool(const std::string& section, const std::string& key, bool value);
  // The value as a whole number; the fallback when absent or not one.
  int get_int(const std::string& section, const std::string& key, int fallback) const;
  void set_int(const std::string& section, const std::string& key, int value);
  // The value as text; the fallback when absent.
  std::string get_string(const std::string& section, const std::string& key, const std::string& fallback) const;
  void set_string(const std::string& section, const std::string& key, const std::string& value);
  // Replaces the file atomically; false when it could not be written (error as for
  // replace_file_atomically).
  bool save(const std::string& path, int* error = nullptr) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cupid
