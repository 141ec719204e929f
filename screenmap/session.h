// SOMAP's dialogue: four prompts, the optional range scan, training,
// verification. Returns the exit status.
#pragma once

int som_session();
