#pragma once
// What loading a layer asks of the halftone subsystem: building (or releasing) the layer's
// working dot picture. The halftone build is not wired to the document yet; until it is, the
// do-nothing version (null_layer_image_services.h) succeeds without building
// (docs/stand-ins.md).

// Modes of LoadLayerImage.
constexpr int LYR_IMAGE_BUILD_DOTS = 2;  // the working dot picture with its mask merged

class ILayerImageServices {
 public:
  virtual ~ILayerImageServices() = default;
  // With build false releases the slot's working picture; with build true and mode 2 builds it
  // (grey conversion, screen, halftone, combined picture, mask merge). False on failure, with
  // cancelled set when the user stopped the build with Esc.
  virtual bool LoadLayerImage(int slot, bool build, bool& cancelled, int mode) = 0;
};

extern ILayerImageServices* gLayerImageServices;

// The installed services, or the do-nothing ones.
ILayerImageServices& LayerImageServices();
