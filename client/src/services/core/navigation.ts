type Navigate = (to: string, options?: { replace?: boolean }) => void;

let current: Navigate = (to) => window.location.assign(to);

/** Navigation for code outside React (modals, services); the router registers itself at start. */
export const appNavigation = {
  navigate(to: string, options?: { replace?: boolean }): void {
    current(to, options);
  },
  register(navigate: Navigate): void {
    current = navigate;
  },
};
