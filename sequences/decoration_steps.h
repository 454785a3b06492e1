#pragma once

#include "platform/clip.h"
#include "sequences/step_table.h"

namespace steps {

// Sets up the step of `frame` of the sequence clip by its row of `table`:
// wires its pieces, reset button, Next_btn and store links, or shows the host
// buttons. The step's state lives in the handlers made here; they act only
// while the sequence shows that frame.
void setUp(rt::Clip& sequence, const Table& table, int frame);

// Declares, as needs of the sequence's library symbol, its frames and every
// instance its steps use, so a layout without one stops start-up.
void declareNeeds(const std::string& symbol, const Table& table);

}  // namespace steps
