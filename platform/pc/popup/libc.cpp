// The few C library functions that g++ emits calls to even in a
// freestanding build (structure copies, array initialisation, comparisons).
// The string instructions use ES:DI, and ES equals DS in all our code.
#include <cstddef>

extern "C" {

void* memcpy(void* destination, const void* source, size_t count) {
  void* result = destination;
  asm volatile("rep movsb"
               : "+D"(destination), "+S"(source), "+c"(count)
               :
               : "memory");
  return result;
}

void* memmove(void* destination, const void* source, size_t count) {
  if (destination <= source || static_cast<const char*>(source) + count <= destination)
    return memcpy(destination, source, count);
  void* result = destination;
  // Overlapping with the destination above: copy from the last byte down.
  destination = static_cast<char*>(destination) + count - 1;
  source = static_cast<const char*>(source) + count - 1;
  asm volatile("std\n\trep movsb\n\tcld"
               : "+D"(destination), "+S"(source), "+c"(count)
               :
               : "memory");
  return result;
}

void* memset(void* destination, int value, size_t count) {
  void* result = destination;
  asm volatile("rep stosb"
               : "+D"(destination), "+c"(count)
               : "a"(value)
               : "memory");
  return result;
}

int memcmp(const void* first, const void* second, size_t count) {
  const unsigned char* a = static_cast<const unsigned char*>(first);
  const unsigned char* b = static_cast<const unsigned char*>(second);
  for (; count != 0; --count, ++a, ++b)
    if (*a != *b) return *a - *b;
  return 0;
}

size_t strlen(const char* text) {
  const char* end = text;
  while (*end) ++end;
  return static_cast<size_t>(end - text);
}

}  // extern "C"
