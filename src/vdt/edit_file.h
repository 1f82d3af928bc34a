// The page file vdt edit works on: opened through the page reader, saved
// whole or not at all through the page writer, and the recover file beside it
// that keeps unsaved work when the editor is stopped.
#pragma once

#include <string>

#include "pagefile/page_image.h"

namespace zepc {

struct EditedFile {
  std::string path;
  bool existed = false;      // the file was there when opened (or has been saved since)
  std::string savedBytes;    // the file's bytes as opened or last saved
  PageImage savedPage = {};  // what they hold
};

// Opens the page file at path into file and page. A path that names nothing
// gives an empty page (the reader's defaults). False with a message in error
// when the file cannot be read or is not a page the reader takes ("cannot
// load x.zep: not a page file (no page file signature)"); nothing is written.
bool OpenPageFile(const std::string& path, EditedFile& file, PageImage& page, std::string& error);

// The bytes a save writes: the very bytes opened when the page is the one
// opened, so that saving an unchanged page changes nothing, else the page
// writer's.
std::string SaveBytes(const EditedFile& file, const PageImage& page);

// True when the file at file.path is no longer the one opened or last
// saved: its bytes changed, or it came or went.
bool ChangedOnDisk(const EditedFile& file);

// Writes the page over file.path (whole or not at all) and remembers it as
// saved. False with a message in error ("cannot write x.zep: Permission
// denied").
bool SavePageFile(EditedFile& file, const PageImage& page, std::string& error);

// Where unsaved work goes when the editor is stopped: PAGE.ZEP.recover.
std::string RecoverPath(const std::string& path);

// Writes the page to the recover file; false with a message in error.
bool WriteRecoverFile(const std::string& path, const PageImage& page, std::string& error);

// The page kept in the recover file of path, when there is one that the
// reader takes.
bool ReadRecoverFile(const std::string& path, PageImage& page);

// Removes the recover file of path, if any.
void RemoveRecoverFile(const std::string& path);

}  // namespace zepc
