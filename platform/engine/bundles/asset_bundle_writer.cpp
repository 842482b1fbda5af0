/*
 * Builds a zip archive in memory with libzip and returns its bytes. Entries are only queued while
 * the loop runs; zip_close compresses them and writes the result into the buffer source, which is
 * then reopened and read back. Each exit after the archive opens must end it once, by close or
 * discard, and release the buffer reference held here.
 */
#include "platform/engine/bundles/asset_bundle_writer.h"

#include <zip.h>

#include <cstdio>

namespace engine {
namespace {

// 2024-01-01T00:00:00Z: every packed file carries this time.
constexpr time_t kFixedFileTime = 1704067200;

}  // namespace

std::optional<std::string> AssetBundleWriter::Pack(const Files& files, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<std::string> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  zip_error_t zipError;
  zip_error_init(&zipError);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &zipError);
  if (buffer == nullptr) {
    zip_error_fini(&zipError);
    return fail("cannot make a buffer");
  }
  // The archive takes over one reference to the buffer and drops it when it closes. This extra one
  // keeps the written bytes readable afterwards.
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &zipError);
  if (archive == nullptr) {
    std::string why = zip_error_strerror(&zipError);
    zip_error_fini(&zipError);
    zip_source_free(buffer);
    return fail(why);
  }
  zip_error_fini(&zipError);
  for (const auto& [name, bytes] : files) {
    // The final 0 leaves the bytes owned by `files`: libzip reads them during zip_close, so they
    // must stay unchanged until then.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const zip_int64_t index =
        source != nullptr ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      std::string why = "cannot add " + name + ": " + zip_strerror(archive);
      // The archive owns a source only once zip_file_add succeeds, so a refused one is freed here.
      if (source != nullptr) zip_source_free(source);
      zip_discard(archive);
      zip_source_free(buffer);
      return fail(why);
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), kFixedFileTime, 0);
  }
  if (zip_close(archive) != 0) {
    std::string why = zip_strerror(archive);
    // A failed zip_close leaves the archive open, so it still has to be discarded.
    zip_discard(archive);
    zip_source_free(buffer);
    return fail(why);
  }
  std::string out;
  if (zip_source_open(buffer) == 0) {
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    if (size > 0) {
      out.resize(static_cast<size_t>(size));
      const zip_int64_t got = zip_source_read(buffer, out.data(), static_cast<zip_uint64_t>(size));
      // A short read clears the text, so it ends in the error below instead of a cut-off archive.
      if (got != size) out.clear();
    }
    zip_source_close(buffer);
  }
  zip_source_free(buffer);
  if (out.empty()) return fail("nothing was written");
  return out;
}

}  // namespace engine
