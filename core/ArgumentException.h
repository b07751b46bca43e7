#pragma once
#include <stdexcept>
#include <string>

// A bad argument, naming the parameter when there is one.
class ArgumentException : public std::invalid_argument {
 public:
  explicit ArgumentException(const std::string& message, std::string paramName = {})
      : std::invalid_argument(message), paramName_(std::move(paramName)) {}
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

// A required argument that was missing.
class ArgumentNullException : public ArgumentException {
 public:
  ArgumentNullException(std::string paramName, const std::string& message)
      : ArgumentException(message, std::move(paramName)) {}
};
