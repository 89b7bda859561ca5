#include "response_buffer.h"

#include <winplat/testing/alloc_faults.h>

#include <cstdlib>
#include <cstring>
#include <limits>

namespace remitra {
namespace {

void DropBody(ResponseBuffer* buffer) {
  std::free(buffer->data);
  buffer->data = nullptr;
  buffer->size = 0;
  buffer->out_of_memory = true;
}

}  // namespace

bool InitResponseBuffer(ResponseBuffer* buffer) {
  buffer->size = 0;
  buffer->out_of_memory = false;
  buffer->data = winplat::ShouldFailAllocation(winplat::AllocKind::Heap)
                     ? nullptr
                     : static_cast<char*>(std::malloc(1));
  if (buffer->data == nullptr) {
    DropBody(buffer);
    return false;
  }
  buffer->data[0] = '\0';
  return true;
}

size_t AppendResponseData(char* ptr, size_t size, size_t nmemb, void* userdata) {
  auto* buffer = static_cast<ResponseBuffer*>(userdata);
  if (buffer->out_of_memory) return 0;
  if (nmemb != 0 && size > std::numeric_limits<size_t>::max() / nmemb) {
    DropBody(buffer);
    return 0;
  }
  const size_t n = size * nmemb;
  if (n == 0) return 0;
  if (n > std::numeric_limits<size_t>::max() - buffer->size - 1) {
    DropBody(buffer);
    return 0;
  }
  char* grown = winplat::ShouldFailAllocation(winplat::AllocKind::Heap)
                    ? nullptr
                    : static_cast<char*>(std::realloc(buffer->data, buffer->size + n + 1));
  if (grown == nullptr) {
    DropBody(buffer);
    return 0;
  }
  std::memcpy(grown + buffer->size, ptr, n);
  buffer->size += n;
  grown[buffer->size] = '\0';
  buffer->data = grown;
  return n;
}

void FreeResponseBuffer(ResponseBuffer* buffer) {
  std::free(buffer->data);
  buffer->data = nullptr;
  buffer->size = 0;
}

}  // namespace remitra
