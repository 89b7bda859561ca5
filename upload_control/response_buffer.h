// The body of an answer as it arrives: the libcurl write callback appends each chunk.
#pragma once
#include <cstddef>

namespace remitra {

struct ResponseBuffer {
  char* data = nullptr;        // the bytes received so far and one NUL byte, on the C heap
  size_t size = 0;             // bytes received, the NUL not counted
  bool out_of_memory = false;  // a chunk could not be held: the body is dropped
};

// Sets `buffer` up empty (a 1-byte allocation holding NUL). False when that allocation fails;
// the buffer is then marked out of memory.
bool InitResponseBuffer(ResponseBuffer* buffer);

// The libcurl write callback (CURLOPT_WRITEFUNCTION) with the call's ResponseBuffer as user
// data. Returns the number of bytes taken: all of them, or 0 when they cannot be held, which
// stops the transfer; the buffer then keeps nothing of the body and is marked out of memory.
size_t AppendResponseData(char* ptr, size_t size, size_t nmemb, void* userdata);

// Releases the bytes held.
void FreeResponseBuffer(ResponseBuffer* buffer);

}  // namespace remitra
