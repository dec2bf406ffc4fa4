#pragma once
// The Y step of an engraved raster row in 1/16000 mm: the Y motor step after its divider,
// widened or narrowed by how far the engraving tool's divider word differs from it.

class TOptions;

int RasterYStep(const TOptions& o);
