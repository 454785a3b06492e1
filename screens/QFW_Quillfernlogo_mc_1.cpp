/*
 * Stops on frame 100 and sends the main clip to frame 2, provided a Main instance exists.
 */
#include "screens/QFW_Quillfernlogo_mc_1.h"

#include "app/Main.h"

QFW_Quillfernlogo_mc_1::QFW_Quillfernlogo_mc_1() : rt::Clip("QFW_Quillfernlogo_mc_1") {
    addFrameScript(kLastFrame, [this] { enterLastFrame(); });
}

void QFW_Quillfernlogo_mc_1::enterLastFrame() {
    stop();
    if (Main* main = Main::getInstance()) main->gotoAndStop(2);
}
