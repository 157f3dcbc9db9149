// A second floor of whole-process timing: the shape of a launch and nothing
// else. The main thread starts a thread, waits until that thread has handed
// it one message, and joins it, as the app's launch waits for the host's
// thread. Written against the C thread API, so it loads no more libraries than
// the empty program does; the difference is what threads cost on this machine.

#include <pthread.h>

namespace {

pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t handedOver = PTHREAD_COND_INITIALIZER;
bool messageReady = false;

void* hostThread(void*) {
  pthread_mutex_lock(&mutex);
  messageReady = true;
  pthread_cond_signal(&handedOver);
  pthread_mutex_unlock(&mutex);
  return nullptr;
}

}  // namespace

int main() {
  pthread_t thread;
  if (pthread_create(&thread, nullptr, hostThread, nullptr) != 0) {
    return 1;
  }
  pthread_mutex_lock(&mutex);
  while (!messageReady) {
    pthread_cond_wait(&handedOver, &mutex);
  }
  pthread_mutex_unlock(&mutex);
  return pthread_join(thread, nullptr);
}
