// A loadable module without DllGetClassObject: COM must refuse it as a server.
extern "C" __attribute__((visibility("default"))) int ComTestNoEntry() {
  return 42;
}
