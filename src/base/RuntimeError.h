#pragma once
// Run-time failures carry the number the user sees in "Error number" boxes.
#include <stdexcept>
#include <string>

namespace km391 {

enum ErrorNumber : int {
    ErrInvalidArgument = 5,
    ErrOverflow = 6,
    ErrSubscriptOutOfRange = 9,
    ErrTypeMismatch = 13,
    ErrInternal = 51,
    ErrBadFileName = 52,
    ErrFileNotFound = 53,
    ErrInputPastEnd = 62,
    ErrPermissionDenied = 70,
    ErrPathFileAccess = 75,
    ErrPathNotFound = 76,
};

// Default description for a run-time error number.
std::string ErrorDescription(int number);

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const std::string& text = {})
        : std::runtime_error(text.empty() ? ErrorDescription(number) : text), m_number(number) {}
    int number() const noexcept { return m_number; }
    std::string text() const { return what(); }

private:
    int m_number;
};

// "Error number " and the number, with one blank before a non-negative number
// (so a positive number stands after two blanks).
std::string ErrorNumberText(int number);

} // namespace km391
