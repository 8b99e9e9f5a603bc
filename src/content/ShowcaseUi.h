// The UI of the showcase scene: a panel with a label, a button and a check box.
#pragma once

// Builds the showcase UI under a new UI root; call from the scene's builder.
void buildShowcaseUi();
