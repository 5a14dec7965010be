/*
 * Installs itself as the log sink; captures must not nest, since the destructor clears it.
 */
#include "tests/support/log_capture.h"

LogCapture::LogCapture() {
  SetLogLevel(kLogEverything);
  SetLogSink(this);
}

LogCapture::~LogCapture() {
  SetLogSink(nullptr);
  SetLogLevel(0);
}
