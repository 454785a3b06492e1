/*
 * Builds the exit dialog clip by handing its name to rt::Clip.
 */
#include "app/Exit_page.h"

Exit_page::Exit_page() : rt::Clip("Exit_page") {}
