#pragma once

#include <string>
#include <typeinfo>

namespace Engine {

// The demangled, namespace-qualified name of a type: "Orvex::Architecture::SceneManagerBase".
std::string TypeName(const std::type_info& type);
// The name without namespaces: "SceneManagerBase".
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace Engine
