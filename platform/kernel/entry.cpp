// Process entry: calls the program's WinMain like the Windows start-up code does.
