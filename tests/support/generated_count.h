// How many generated cases a test of many generated cards or employees runs. The sanitizers
// slow the card engine many times over, so a sanitized build (PW_SANITIZE, which always takes
// AddressSanitizer) runs a seed set of the cases, the first ones of the same sequence; a build
// without them runs every case. A seed set of a hundred cards or more still meets each shape
// that the generators pick with a chance of a sixth or more many times over.
#pragma once

namespace pw::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif
#else
inline constexpr bool kSanitizedBuild = false;
#endif

// `full` cases in a build without the sanitizers, `sanitized` under them.
constexpr int GeneratedCount(int full, int sanitized) {
    return kSanitizedBuild ? sanitized : full;
}

}  // namespace pw::test
