#pragma once
#include <string>
#include <typeinfo>

// A type's name with its namespaces, parts joined by dots
// ("StandardModule.VxGameManager"), as object names and log lines show it.
std::string FullTypeName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
  return FullTypeName(typeid(T));
}
