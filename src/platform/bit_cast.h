#pragma once

#include <cstring>
#include <type_traits>

namespace zipai {

// The bits of a value read as another type of the same size (a float's bits as an integer): what
// std::bit_cast does, which the web toolchain's C++ library does not have.
template <class To, class From>
To bitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From), "bitCast wants types of one size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace zipai
