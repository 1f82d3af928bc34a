/*
 * Loads a page together with a record of the bytes and content it came from, and uses that record
 * later to decide what a save writes and whether the file on disk has changed. OpenPageFile fills
 * the EditedFile, ChangedOnDisk compares the disk with it, and SavePageFile renews it after a
 * successful write. The recover functions work from the path alone and leave that record as it is.
 */
#include "vdt/edit_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "edit/page_edit.h"
#include "pagefile/page_reader.h"
#include "pagefile/page_writer.h"
#include "platform/file_replacement.h"
#include "vdt/file_bytes.h"
#include "vdt/page_codes.h"

namespace zepc {

bool OpenPageFile(const std::string& path, EditedFile& file, PageImage& page, std::string& error) {
  file = EditedFile{};
  file.path = path;
  ClearPageImage(page);
  struct stat st {};
  // lstat does not follow links, so a dangling link is not taken for a missing file: it goes on to
  // ReadWholeFile, as does a failure other than ENOENT.
  if (lstat(path.c_str(), &st) != 0 && errno == ENOENT) {
    file.savedPage = page;
    return true;
  }
  if (!ReadWholeFile(path, file.savedBytes, error, PAGE_FILE_BYTES_MAX)) return false;
  if (const PageLoadErrors errors = LoadPageBytes(file.savedBytes, page); !errors.Ok()) {
    error = "cannot load " + path + ": " + PageLoadFailureReason(errors);
    return false;
  }
  file.existed = true;
  file.savedPage = page;
  return true;
}

std::string SaveBytes(const EditedFile& file, const PageImage& page) {
  if (file.existed && SamePageContent(page, file.savedPage)) return file.savedBytes;
  return PageFileBytes(page);
}

bool ChangedOnDisk(const EditedFile& file) {
  struct stat st {};
  if (lstat(file.path.c_str(), &st) != 0) return file.existed;
  if (!file.existed) return true;
  std::string bytes;
  std::string error;
  return !ReadWholeFile(file.path, bytes, error, PAGE_FILE_BYTES_MAX) || bytes != file.savedBytes;
}

bool SavePageFile(EditedFile& file, const PageImage& page, std::string& error) {
  const std::string bytes = SaveBytes(file, page);
  if (const int failure = ReplaceFileContent(file.path, bytes); failure != REPLACE_OK) {
    error = "cannot write " + file.path + ": " + ReplaceErrorText(failure);
    return false;
  }
  // Reached only once the write has succeeded: after a failed save the record still describes the
  // file as last opened or saved.
  file.existed = true;
  file.savedBytes = bytes;
  file.savedPage = page;
  return true;
}

std::string RecoverPath(const std::string& path) {
  return path + ".recover";
}

bool WriteRecoverFile(const std::string& path, const PageImage& page, std::string& error) {
  const std::string recover = RecoverPath(path);
  if (const int failure = ReplaceFileContent(recover, PageFileBytes(page)); failure != REPLACE_OK) {
    error = "cannot write " + recover + ": " + ReplaceErrorText(failure);
    return false;
  }
  return true;
}

bool ReadRecoverFile(const std::string& path, PageImage& page) {
  std::string bytes;
  std::string error;
  if (!ReadWholeFile(RecoverPath(path), bytes, error, PAGE_FILE_BYTES_MAX)) return false;
  // Cleared only once the bytes are in hand: when the recover file cannot be read, the caller's
  // page stays as it was.
  ClearPageImage(page);
  return LoadPageBytes(bytes, page).Ok();
}

void RemoveRecoverFile(const std::string& path) {
  unlink(RecoverPath(path).c_str());
}

}  // namespace zepc
