/*
 * Wraps a GLib key file as a store in memory: load fills it from a file, the getters and setters
 * work on it, and nothing reaches the disk until save writes the whole text through
 * replace_file_atomically. GLib's errors and allocated strings are released here and turned into
 * fallbacks, bools and std::string.
 */
#include "platform/settings_file.h"

#include <glib.h>

#include "platform/files.h"

namespace cupid {

// Owns the GLib handle and keeps GLib out of the header; file always points at a live key file,
// even after a reset.
struct SettingsFile::Impl {
  GKeyFile* file = g_key_file_new();
  ~Impl() { g_key_file_free(file); }
  void reset() {
    g_key_file_free(file);
    file = g_key_file_new();
  }
};

SettingsFile::SettingsFile() : impl_(std::make_unique<Impl>()) {}
// Defaulted here, not in the header, because unique_ptr needs the complete Impl to delete it.
SettingsFile::~SettingsFile() = default;

bool SettingsFile::load(const std::string& path) {
  // Cleared before reading, so a failed load does not leave entries of an earlier file behind.
  impl_->reset();
  auto text = read_file(path);
  if (!text) return false;
  GError* error = nullptr;
  // Without flags GLib does not keep comments, so a later save writes the file without them.
  const bool ok = g_key_file_load_from_data(impl_->file, text->data(), text->size(),
                                            G_KEY_FILE_NONE, &error);
  if (error != nullptr) g_error_free(error);
  if (!ok) impl_->reset();
  return ok;
}

bool SettingsFile::get_bool(const std::string& section, const std::string& key,
                            bool fallback) const {
  GError* error = nullptr;
  const gboolean value =
      g_key_file_get_boolean(impl_->file, section.c_str(), key.c_str(), &error);
  // GLib returns FALSE on failure as well, so only the error tells a missing key from a stored
  // false.
  if (error != nullptr) {
    g_error_free(error);
    return fallback;
  }
  return value != FALSE;
}

void SettingsFile::set_bool(const std::string& section, const std::string& key, bool value) {
  g_key_file_set_boolean(impl_->file, section.c_str(), key.c_str(), value ? TRUE : FALSE);
}

int SettingsFile::get_int(const std::string& section, const std::string& key, int fallback) const {
  GError* error = nullptr;
  const gint value = g_key_file_get_integer(impl_->file, section.c_str(), key.c_str(), &error);
  // A 0 may be a stored value or a failure; the error decides.
  if (error != nullptr) {
    g_error_free(error);
    return fallback;
  }
  return value;
}

void SettingsFile::set_int(const std::string& section, const std::string& key, int value) {
  g_key_file_set_integer(impl_->file, section.c_str(), key.c_str(), value);
}

std::string SettingsFile::get_string(const std::string& section, const std::string& key,
                                     const std::string& fallback) const {
  gchar* value = g_key_file_get_string(impl_->file, section.c_str(), key.c_str(), nullptr);
  if (value == nullptr) return fallback;
  std::string out(value);
  // The string belongs to the caller and is freed once copied.
  g_free(value);
  return out;
}

void SettingsFile::set_string(const std::string& section, const std::string& key, const std::string& value) {
  g_key_file_set_string(impl_->file, section.c_str(), key.c_str(), value.c_str());
}

bool SettingsFile::save(const std::string& path, int* error) const {
  gsize length = 0;
  gchar* data = g_key_file_to_data(impl_->file, &length, nullptr);
  if (data == nullptr) return false;
  const bool ok = replace_file_atomically(path, std::string_view(data, length), error);
  // The view passed to the write borrows this buffer, so it is freed only afterwards.
  g_free(data);
  return ok;
}

}  // namespace cupid
