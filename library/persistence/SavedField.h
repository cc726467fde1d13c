#pragma once

namespace Orvalis::Serialization {

// One entry of a record's table of saved fields: the JSON key and the member it
// stands for. A record lists its saved fields once, in declaration order,
//
//     static constexpr auto SavedFields() {
//         return std::tuple{Field("coins", &Self::coins), Field("names", &Self::names)};
//     }
//
// and the same table writes the record and reads it back. Fields left out of the
// table (lookups, caches, references) are never saved.
template <class Record, class Member> struct SavedField {
    const char* key;
    Member Record::*member;
};

template <class Record, class Member>
constexpr SavedField<Record, Member> Field(const char* key, Member Record::*member) {
    return {key, member};
}

template <class T>
concept SavedRecord = requires {
    T::SavedFields();
};

} // namespace Orvalis::Serialization
