// placeholder
namespace tarvonel {}
