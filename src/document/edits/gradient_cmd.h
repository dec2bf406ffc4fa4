#pragma once
// "Make halftone gradient...": the command the main frame runs.

// Asks to save the document when its current layer holds a picture or a drawing (refusing the
// question ends the command), starts a new document, asks for the gradient settings and makes
// the picture. The document stays empty when the dialog is cancelled.
void RunHalftoneGradientCmd();
