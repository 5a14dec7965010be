#include "core/log.h"
#include "tools/horses/horse_files.h"
#include "tools/horses/horse_pictures.h"

// Writes the horses, their riders and sulkies, and the pictures of them all, below the working directory.
int main() {
  SetLogLevel(kLogEverything);
  return WriteHorsePictures() && WriteHorseMeshes() ? 0 : 1;
}
