// What std::terminate calls in this program: it ends the process at once, as
// the run-time's own handler does after it has written the exception's
// demangled type to the standard error. A windowed program has no standard
// error, and that handler's demangler and formatted output were a tenth of
// the program's size. Defined here, the run-time's is not linked in.
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler()
{
    std::abort();
}

}  // namespace __gnu_cxx
