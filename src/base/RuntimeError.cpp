/*
 * Supplies the wording for run-time error numbers. RuntimeError's constructor calls
 * ErrorDescription when it is given no text, so what() is then the standard description.
 */
#include "base/RuntimeError.h"

namespace km391 {

std::string ErrorDescription(int number)
{
    switch (number) {
    case ErrInvalidArgument: return "Invalid procedure call or argument";
    case ErrOverflow: return "Overflow";
    case ErrSubscriptOutOfRange: return "Subscript out of range";
    case ErrTypeMismatch: return "Type mismatch";
    case ErrInternal: return "Internal error";
    case ErrBadFileName: return "Bad file name or number";
    case ErrFileNotFound: return "File not found";
    case ErrInputPastEnd: return "Input past end of file";
    case ErrPermissionDenied: return "Permission denied";
    case ErrPathFileAccess: return "Path/File access error";
    case ErrPathNotFound: return "Path not found";
    // Numbers not listed, 11 among them, share this general wording unless the thrower passes its
    // own text.
    default: return "Application-defined or object-defined error";
    }
}

std::string ErrorNumberText(int number)
{
    // Gives "Error number  13" for 13 and "Error number -5" for -5.
    return "Error number " + (number >= 0 ? std::string(" ") : std::string()) + std::to_string(number);
}

} // namespace km391
