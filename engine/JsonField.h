#pragma once

#include <concepts>
#include <string_view>

namespace Engine {

// One serializable member of a record: its JSON key and a pointer to the member.
template <class Record, class Member>
struct JsonFieldOf {
    using RecordType = Record;
    using MemberType = Member;
    std::string_view name;
    Member Record::*member;
};

template <class Record, class Member>
constexpr JsonFieldOf<Record, Member> JsonField(std::string_view name, Member Record::*member) {
    return {name, member};
}

// A record lists its fields, in declaration order, from a static JsonFields() returning a tuple of
// JsonField(...) values.
template <class T>
concept JsonRecord = requires {
    T::JsonFields();
};

}  // namespace Engine
