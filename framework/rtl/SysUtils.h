// The run-time library's exceptions.
//
//   Exception      base of every error the program raises, with its message
//   EAbort         the silent exception: handlers that catch it show nothing
//   EConvertError  a value that cannot be encoded, converted or formatted
//   EInvalidOp     an invalid floating-point operation (NaN or overflow)
#pragma once

#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

class EAbort : public Exception {
public:
    using Exception::Exception;
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

class EInvalidOp : public Exception {
public:
    using Exception::Exception;
};
