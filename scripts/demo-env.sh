# The environment the exam client runs in on a demo installation, so that everything the exam
# writes stays inside the installation: drive C: is INSTALL_DIR/drive_c and drive D: (with the
# candidate folders) INSTALL_DIR/drive_d; the registry store, the attribute store for file
# systems without extended attributes, and the desktop shortcut lie beside them. Sourced by
# run-demo.sh:
#   . scripts/demo-env.sh && demo_environment INSTALL_DIR
# exports the variables and makes the folders; INSTALL_DIR must be absolute.
demo_environment() {
  local install=${1:?usage: demo_environment INSTALL_DIR}
  case $install in
    /*) ;;
    *) echo "demo_environment: $install is not an absolute path" >&2; return 1 ;;
  esac
  export KIRV_DRIVE_C="$install/drive_c"
  export KIRV_DRIVE_D="$install/drive_d"
  export KIRV_REGISTRY="$install/registry.ini"
  export KIRV_ATTRIBUTE_STORE="$install/attributes"
  export XDG_DESKTOP_DIR="$install/desktop"
  mkdir -p "$KIRV_DRIVE_C" "$KIRV_DRIVE_D" "$XDG_DESKTOP_DIR"
}
