// Host file errors: from errno, and into the reason a person reads.
#include "host/file_errors.h"

#include <cerrno>

#include "host/files.h"

// Turns a failed system call's errno into one of the host's error codes, and such a code into
// words for the user. Several errno values share a code, so the mapping cannot be reversed:
// ENOSPC, EDQUOT and EFBIG all become kDiskFullError and read "the disk is full". Values without a
// case fall back to kIoError.
int16_t FileErrorOfErrno(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return kFileNotFoundError;
        case ENAMETOOLONG: return kBadNameError;
        case EACCES:
        case EPERM: return kPermissionError;
        case EROFS: return kVolumeLockedError;
        case EISDIR: return kNotAFileError;
        case ELOOP: return kLinkLoopError;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return kDiskFullError;
        case EMFILE:
        case ENFILE: return kTooManyFilesError;
        case ETXTBSY:
        case EBUSY:
        case EWOULDBLOCK: return kFileBusyError;
        default: return kIoError;
    }
}

// Returns a clause without capital or full stop, to be set into a longer sentence. The action
// matters because the same code has another cause when saving: not found then means the folder,
// since the file itself need not exist yet.
std::string FileErrorReason(int16_t error, FileAction action) {
    const bool writing = action == FileAction::kWriting;
    switch (error) {
        case kDiskFullError: return "the disk is full";
        case kBadNameError: return "the name is too long for the file system";
        case kFileNotFoundError:
            return writing ? "the folder it goes in is not there (removed, renamed or not a folder)"
                           : "the file was not found";
        case kFileLockedError: return "the file is read-only";
        case kVolumeLockedError: return "the disk is read-only";
        case kPermissionError:
        case kWritePermissionError:
            return writing ? "there is no permission to write in its folder" : "there is no permission to read it";
        case kNotAFileError:
            return writing ? "the name is that of a folder" : "it is a folder, a pipe or a device, not a file";
        case kLinkLoopError: return "its symbolic links lead round in a loop";
        case kFileBusyError: return "the file is in use (by another save of it, or a pipe that nobody reads)";
        case kTooManyFilesError: return "too many files are open";
        case kBadRefError: return "the file is not known to the editor";
        case kFileNotOpenError: return "the file was closed before it was finished";
        case kEndOfFileError: return "the file ends too early";
        // kIoError ends here too, along with codes that have no wording of their own.
        default: return writing ? "the disk could not be written" : "the disk could not be read";
    }
}
