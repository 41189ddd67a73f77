/** The product mark. */
export function Logo({ size = 32 }: { size?: number }) {
  return (
    <svg width={size} height={size} viewBox="0 0 64 64" role="img" aria-label="Tovu">
      <rect width="64" height="64" rx="16" fill="#4b3df5" />
      <path d="M16 20h32v7H35.5v23h-7V27H16z" fill="#fff" />
    </svg>
  );
}
