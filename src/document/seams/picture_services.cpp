/*
 * Checks the pointer on every call, so a later installation takes effect.
 */
#include "document/seams/picture_services.h"

IPictureServices* gPictureServices = nullptr;

IPictureServices& PictureServices() {
  static IPictureServices none;
  return gPictureServices ? *gPictureServices : none;
}
