#pragma once

#include <stdexcept>

namespace Engine {

// A JSON text that is not valid, or does not fit the record it is read into. what() says where.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
