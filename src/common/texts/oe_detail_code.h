#pragma once
// Some of the controller's error codes come with a detail code that says more (which axis,
// which limit); the error text then shows both.

// True for the codes that carry a detail code: 1, 3, 4, 16, 29, 38, 39 and 40.
bool OeHasDetailCode(unsigned code);
