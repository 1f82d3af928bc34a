/*
 * Translates system call failures into the few numbers the program prints, by one stateless
 * switch; ENOENT gives 2 here whichever part of the path is absent, so DosErrorForPath settles
 * that case before calling this.
 */
#include "platform/dos_error.h"

#include <cerrno>

namespace zepc {

int DosErrorFromErrno(int errnoValue) {
  switch (errnoValue) {
    case 0:
      return DOS_OK;
    case ENOENT:
      return DOS_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return DOS_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
      return DOS_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
      return DOS_ACCESS_DENIED;
    case EBADF:
      return DOS_INVALID_HANDLE;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return DOS_DISK_WRITE_ERROR;
    default:
      return DOS_GENERAL_FAILURE;
  }
}

}  // namespace zepc
