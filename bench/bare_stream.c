/* The least a program on the stream console must do: open one file, write
 * one line to it, exit. The side-by-side benchmark measures the whole
 * stream run against this. */
#include <stdio.h>

int main(int argc, char **argv)
{
    FILE *file = fopen(argc > 1 ? argv[1] : "bare_stream.log", "w");
    if (!file)
        return 1;
    fputs("Environment check of the CAM installation\n", file);
    return fclose(file) == 0 ? 0 : 1;
}
