#pragma once
// The 2D view's drawing header taken from a layer's picture: the picture view starts again from
// the picture's own info header and colours.

class TLayer;

// Outside the engraving layout view, copies the info header and the 256 colours of the layer's
// mapped picture into the main screen buffer's header, with its image size 0, and asks for a
// new render. False (nothing changed) in the layout view, without a mapped picture with all
// its colours, or while the screen buffer has no header.
bool TakeLayerBmpHeader(const TLayer& layer);
