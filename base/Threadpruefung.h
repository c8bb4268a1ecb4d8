#pragma once

// VELMOR_TSAN ist gesetzt, wenn unter ThreadSanitizer übersetzt wird (GCC und clang).

#if defined(__SANITIZE_THREAD__)
#define VELMOR_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VELMOR_TSAN 1
#endif
#endif
