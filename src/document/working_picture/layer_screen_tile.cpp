/*
 * Gives the screen tile shared between builds its single definition.
 */
#include "document/working_picture/layer_screen_tile.h"

TScreenTile gScreenTile;
