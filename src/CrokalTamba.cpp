// Program entry: the display first, then the console, then the event loop.
int main(int argc, char *argv[]);
