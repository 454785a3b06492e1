/*
 * Builds the music button clip by handing its name to rt::Clip.
 */
#include "app/mc_sond.h"

mc_sond::mc_sond() : rt::Clip("mc_sond") {}
