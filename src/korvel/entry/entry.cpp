// Library entry of the module. The exported loaders are added with their
// windows; loading the library creates nothing.
namespace korvel {
const char* moduleName() { return "korvel"; }
} // namespace korvel
