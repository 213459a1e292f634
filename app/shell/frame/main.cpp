// NovaGauge: the program's entry point; everything else lives in the app/ libraries.
#include "shell/frame/StartUp.h"

int main(int argc, char *argv[])
{
    return NovaGaugeMain(argc, argv);
}
