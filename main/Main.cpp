/*
 * Stores the command line, then runs the application in an inner block, so it is destroyed before
 * the leak check.
 */
#include "main/application/Application.h"
#include "platform/framework/Switches.h"
#include "platform/os/LeakCheck.h"

int main(int argc, char** argv) {
    platform::framework::SetCommandLine(argc, argv);
    int result = 0;
    {
        Tamber::tbApplication application;
        result = application.Run();
    }
    platform::os::CheckForLeaksNow();
    return result;
}
